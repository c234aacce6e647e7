// The script action of the UI layer:
//   {"click": "ObjectName"}   a pointer down and up on the named object's UI
//                             control, so that its click runs; an error line
//                             when there is no such object or control, or the
//                             control is not interactable.
// The name is looked up among active objects first, then inactive ones, so
// that an inactive control is reported as such rather than as missing; a
// name with '/' is an object path.
#pragma once

namespace engine {
void RegisterUiScriptActions();
}  // namespace engine
