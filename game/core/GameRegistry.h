// Registers every game class that templates, tables and views name.
#pragma once

namespace game {

// Calls the registration function of each game folder, once.
void RegisterGameClasses();

}  // namespace game
