# The level select with some progress stored: two levels played (stars and
# best times), the third unlocked.
seconds=9
steps='{"at": 0, "pref": "Progress_Stars_0", "value": 3}, {"at": 0, "pref": "Progress_BestTimeMs_0", "value": 48200}, {"at": 0, "pref": "Progress_Stars_1", "value": 2}, {"at": 0, "pref": "Progress_BestTimeMs_1", "value": 71000}, {"at": 0, "pref": "Progress_Unlocked", "value": 2}, {"at": 7.0, "click": "MainMenu/LevelsButton"}'
