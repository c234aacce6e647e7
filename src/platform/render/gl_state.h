// The renderer's GL state changes and draws, counted per frame and with
// redundant binds skipped. Every program, texture and vertex-array bind, every
// uniform and buffer upload and every draw of the renderer goes through here,
// so the counts are the frame's real work (the F3 readout and the render
// benchmark show them).
//
// The bind cache belongs to whichever context drew last: BeginFrame forgets
// it (a new window, or anything outside the renderer, may have bound other
// objects), so the first bind of each kind in a frame always reaches GL.
// Main thread only; internal to the renderer; requires a current GL context.
#pragma once

#include <cstddef>

namespace engine::gl {

struct DrawCounters {
  int drawCalls = 0;
  int instances = 0;  // copies drawn by those calls (one per plain draw)
  int programBinds = 0;
  int textureBinds = 0;
  int vertexArrayBinds = 0;  // vertex arrays bound, and instance data re-pointed
  int uniformUploads = 0;    // single uniforms set
  int bufferUploads = 0;     // vertex, instance and uniform buffer refills
};

namespace state {

void BeginFrame();
const DrawCounters& Counters();

void UseProgram(unsigned program);
// Binds a 2D texture on `unit` (0, 1, …); leaves `unit` the active one.
void BindTexture(int unit, unsigned texture);
void BindVertexArray(unsigned vertexArray);
// Forgets the vertex array (after one was bound outside this tracker).
void ForgetVertexArray();

void CountUniform();
void CountBufferUpload();
void CountVertexArrayChange();

// Triangles from the bound index buffer (32-bit indices, from index
// `firstIndex` on), `instances` copies.
void DrawElements(int indexCount, int instances, int firstIndex = 0);
void DrawArrays(int first, int count);

}  // namespace state
}  // namespace engine::gl
