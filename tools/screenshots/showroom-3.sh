# The showroom on plane 3 of 4 (the next-plane arrow pressed 2 times).
seconds=9
steps='{"at": 6.0, "click": "MainMenu/NextPlaneButton"}, {"at": 6.6, "click": "MainMenu/NextPlaneButton"}'
