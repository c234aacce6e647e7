# Flying the first course by day (the autopilot at the controls).
seconds=24
args=(--autopilot)
