# The showroom on plane 4 of 4 (the next-plane arrow pressed 3 times).
seconds=9
steps='{"at": 6.0, "click": "MainMenu/NextPlaneButton"}, {"at": 6.6, "click": "MainMenu/NextPlaneButton"}, {"at": 7.2, "click": "MainMenu/NextPlaneButton"}'
