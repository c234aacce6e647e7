# The level summary: the autopilot flies the first course to its end; the
# passed panel shows from about 61.0 s until the autopilot presses Next.
seconds=61.4
args=(--autopilot)
