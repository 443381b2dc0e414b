// Registration of the showcase screen's classes (the `--showcase` run).
#pragma once

namespace game {

void RegisterShowcaseClasses();

}  // namespace game
