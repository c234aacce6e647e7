# Diving into the sea just after take-off: the crash and what follows it.
# Play is pressed twice (see pause.sh).
seconds=24
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 9.5, "click": "MainMenu/PlayButton"}, {"at": 10.0, "axis": "Throttle", "value": 1}, {"at": 16.0, "axis": "Pitch", "value": 1}'
