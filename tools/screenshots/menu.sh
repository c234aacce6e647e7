# The main menu: the player's plane on its platform, the title and the plane choice.
seconds=6
