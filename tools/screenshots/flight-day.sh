# Flying the first course by day (the autopilot at the controls).
frames=1300
args=(--autopilot)
