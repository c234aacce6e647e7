# The main menu with the first plane in the showroom.
frames=260
