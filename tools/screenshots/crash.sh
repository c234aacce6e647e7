# Diving into the sea just after take-off: the crash and the fail menu after it.
frames=1800
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 6.5, "axis": "Throttle", "value": 1}, {"at": 13.0, "axis": "Pitch", "value": -1}'
