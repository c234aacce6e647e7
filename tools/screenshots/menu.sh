# The main menu: the player's plane on its platform, the title and the plane choice.
seconds=10
sizes=(1280x720 2340x1080 1080x2340 1440x1080)
