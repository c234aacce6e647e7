# The controls card (controls and graphics choices) over the menu.
seconds=9
steps='{"at": 7.0, "click": "MainMenu/ControlsButton"}'
