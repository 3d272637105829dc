/*
 * Defines showKeystroke with an empty body, so calls have no effect.
 */
#include "keys/key_catalogue.h"

void showKeystroke(int) {}
