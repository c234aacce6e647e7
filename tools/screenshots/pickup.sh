# A fuel pickup taken: the plane carried through the first pickup of the first course.
seconds=16.6
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 8.5, "click": "MainMenu/PlayButton"}, {"at": 11.0, "axis": "Throttle", "value": 1}, {"at": 15.5, "move": "Plane", "position": [14, 27, 440]}, {"at": 16.0, "move": "Plane", "position": [14, 27, 455]}'
