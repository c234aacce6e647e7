# The pause menu in flight. Play is pressed twice: on a slow machine the
# menu may still be fading in at the first press (the second then does nothing).
seconds=16
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 9.5, "click": "MainMenu/PlayButton"}, {"at": 10.0, "axis": "Throttle", "value": 1}, {"at": 15.0, "click": "PauseCanvas/PauseButton"}'
sizes=(1280x720 2340x1080 1080x2340 1440x1080)
