// The setters behind attachPlatform (platform.h): nothing else calls them.
#pragma once

class FileServices;
class KeyboardController;

void setKbc(KeyboardController* controller);
void setFileServices(FileServices* services);  // null: the system's files
