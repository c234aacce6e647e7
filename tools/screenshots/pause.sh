# The pause menu in flight.
frames=1300
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 7.0, "axis": "Throttle", "value": 1}, {"at": 12.0, "click": "PauseCanvas/PauseButton"}'
