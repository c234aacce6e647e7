# Low fuel: the tank drained fast for a few seconds after take-off, then held
# below the warning level.
seconds=21
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 8.5, "click": "MainMenu/PlayButton"}, {"at": 11.0, "axis": "Throttle", "value": 1}, {"at": 15.0, "set": "FuelController.consumptionRate", "value": 20}, {"at": 19.4, "set": "FuelController.consumptionRate", "value": 0}'
