# The level summary: the autopilot flies the first course to its end.
seconds=45.5
args=(--autopilot)
