# Close to a course ring (the autopilot at the controls).
seconds=22.1
args=(--autopilot)
