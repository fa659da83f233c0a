// Opening a web address in the player's browser, and what the program is called in an application store. The address
// goes to the desktop's opener as one argument, never through a shell, and only an http or https address is opened.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform::WebAddress {

/// False when the address is not a web address or the opener could not be started.
bool Open(std::string_view address);
/// What Open hands the address to in place of the desktop's opener, such as a test's recorder; none restores it.
void SetOpener(std::function<bool(std::string_view)> opener);

/// The name under which an application store lists the game.
std::string_view PackageIdentifier();

} // namespace Platform::WebAddress
