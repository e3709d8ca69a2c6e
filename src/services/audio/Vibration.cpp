#include "services/audio/Vibration.h"

// On until the switch models have read the player's settings.
int GlobalVars::Vibration = 1;
int GlobalVars::Music = 1;
int GlobalVars::Sound = 1;
