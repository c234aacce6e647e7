# The level summary: the autopilot flies the first course to its end.
seconds=47
args=(--autopilot)
