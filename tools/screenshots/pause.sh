# The pause menu in flight.
seconds=13
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 8.0, "axis": "Throttle", "value": 1}, {"at": 12.0, "click": "PauseCanvas/PauseButton"}'
