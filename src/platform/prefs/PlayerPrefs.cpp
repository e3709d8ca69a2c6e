/*
 * Forwards each call to whichever PrefsStore is current at that moment and keeps no state of its
 * own, so a store must be open first: without one, Current() asserts in debug builds and throws
 * PrefsError otherwise.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PrefsStore.h"

namespace engine {

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return PrefsStore::Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { PrefsStore::Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return PrefsStore::Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { PrefsStore::Current().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PrefsStore::Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore::Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return PrefsStore::Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { PrefsStore::Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { PrefsStore::Current().DeleteAll(); }
// The group stays bound to the store current now and opens its level at once; it is returned in
// place, as PrefsGroup can be neither copied nor moved.
PrefsGroup PlayerPrefs::Group() { return PrefsGroup(PrefsStore::Current()); }

}  // namespace engine
