#include "../ui/UIManager.hpp"
