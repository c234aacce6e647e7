# The showroom on plane 2 of 4 (the next-plane arrow pressed 1 times).
seconds=9
steps='{"at": 6.0, "click": "MainMenu/NextPlaneButton"}'
