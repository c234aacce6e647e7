# Flying the first course by day (the autopilot at the controls).
seconds=15
args=(--autopilot)
