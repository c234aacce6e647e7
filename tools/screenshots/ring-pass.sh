# Close to a course ring (the autopilot at the controls).
seconds=17
args=(--autopilot)
