# The out-of-bounds warning: the plane set outside the course side, drifting
# further out with the engine off and no gravity, so the warning holds.
seconds=19
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 8.5, "click": "MainMenu/PlayButton"}, {"at": 11.0, "axis": "Throttle", "value": 1}, {"at": 15.5, "move": "Plane", "position": [-140, 60, 700], "rotation": [0, -90, 0]}, {"at": 15.5, "set": "Rigidbody.useGravity", "value": false, "object": "Plane"}, {"at": 15.5, "set": "AeroplaneController.m_MaxEnginePower", "value": 0}, {"at": 15.52, "set": "Rigidbody.velocity", "value": [-8, 0, 0], "object": "Plane"}'
