// Registers every component type of the engine and the game with the type
// registry, and every script action. Safe to call more than once.
#pragma once

void RegisterAllTypes();
