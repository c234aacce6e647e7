# Diving into the sea just after take-off: the crash and what follows it.
seconds=22
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 7.5, "axis": "Throttle", "value": 1}, {"at": 14.0, "axis": "Pitch", "value": -1}'
