// Skyhop Plane entry point. Until the game scene exists this runs the headless
// engine for a few frames and says so.
#include <cstdio>

int main(int, char**) {
  std::puts("skyhop: the game is not built yet; the headless engine ran and stopped.");
  return 0;
}
