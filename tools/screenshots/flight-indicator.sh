# In flight by day with the ring indicator at the screen edge: the plane set
# beside the course and turned away from the next ring, taken just after.
seconds=18.3
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 8.5, "click": "MainMenu/PlayButton"}, {"at": 11.0, "axis": "Throttle", "value": 1}, {"at": 17.5, "move": "Plane", "position": [0, 45, 150], "rotation": [0, 40, 0]}'
