# The crash panel over the level, after a short flight. The failure is asked
# for by name (the panel a hard collision opens), so the picture never
# depends on where a dive happens to meet the sea.
seconds=21.5
steps='{"at": 7.0, "click": "MainMenu/PlayButton"}, {"at": 10.0, "axis": "Throttle", "value": 1}, {"at": 20.0, "call": "GameManager.LevelFail"}'
