# The controls panel over the menu.
frames=900
steps='{"at": 6.0, "click": "MainMenu/ControlsButton"}'
