# The controls panel over the menu.
frames=1000
steps='{"at": 9.0, "click": "MainMenu/ControlsButton"}'
