# Just after Play: the plane on the take-off platform, throttle up.
seconds=11
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 8.0, "axis": "Throttle", "value": 1}'
