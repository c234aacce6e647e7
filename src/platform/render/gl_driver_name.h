// The name of the device that renders, for choosing quality defaults.
//
// Desktop GL: GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's
// name). A browser answers GL_RENDERER with its own name ("WebKit WebGL")
// and gives the device's only through its debug extension, which is asked
// for here ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...))");
// without it the masked name is returned. Needs a current GL context.
#pragma once

#include <string>

namespace engine::gl {

std::string DriverName();

}  // namespace engine::gl
