# Flying the evening course of the second level scene.
seconds=24
args=(--autopilot --scene 2)
