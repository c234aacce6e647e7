# Flying the evening course of the second level scene.
frames=1300
args=(--autopilot --scene 2)
