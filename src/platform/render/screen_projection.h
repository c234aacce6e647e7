// ScreenProjection: where a world point appears on the screen of a camera
// view, for game code that places UI over the 3D scene (markers, arrows)
// without touching the renderer. Headless-safe: pure maths over CameraView.
//
// Screen space is that of the UI: pixels, origin at the bottom-left corner,
// y up, the screen `screenSize` pixels large. The view's own aspect is
// ignored; the projection uses the screen's, so a point lands where the
// renderer draws it on that screen.
//
// `depth` is the point's distance along the view direction (negative
// behind the camera). For a point in front of the near plane `position` is
// its projected pixel. For a point behind it (or at the eye) `position` is
// not a place on the screen but lies off screen in the direction the camera
// would have to turn to face it (straight down when it is exactly behind),
// so an edge arrow towards `position` from the centre always points the
// right way. `onScreen` is true only for a point in front whose pixel lies
// inside the screen rectangle.
#pragma once

#include "platform/core/vector.h"

namespace engine {

struct CameraView;

struct ScreenProjection {
  Vector2 position;
  float depth = 0;
  bool inFront = false;
  bool onScreen = false;
};

ScreenProjection ProjectToScreen(const CameraView& view, Vector2 screenSize, Vector3 world);

}  // namespace engine
