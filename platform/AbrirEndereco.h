#pragma once

#include <string>

// Asks the desktop to open url (UTF-8) in the default browser or the app registered for it.
// Fire and forget: whether anything opened is not reported.
void AbrirEndereco(const std::string& url);
