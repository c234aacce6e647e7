# Just after Play: the plane on the take-off platform, throttle up.
frames=900
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 7.0, "axis": "Throttle", "value": 1}'
