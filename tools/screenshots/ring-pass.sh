# Close to a course ring.
frames=900
args=(--autopilot)
