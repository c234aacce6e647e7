# The fail menu after the fuel runs out: the tank drained at once after take-off.
seconds=26
steps='{"at": 6.0, "click": "MainMenu/PlayButton"}, {"at": 8.5, "click": "MainMenu/PlayButton"}, {"at": 11.0, "axis": "Throttle", "value": 1}, {"at": 15.0, "set": "FuelController.consumptionRate", "value": 200}'
