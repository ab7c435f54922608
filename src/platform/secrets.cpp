#include "platform/secrets.h"

#include <libsecret/secret.h>

#include <memory>

#include "platform/encoding.h"

namespace {

struct HashTableFree {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using HashTable = std::unique_ptr<GHashTable, HashTableFree>;

// No schema: the program's own attribute ties its secrets to it, whatever else the desktop keeps.
HashTable AttributeTable(const SecretAttributes& attributes) {
  HashTable table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
  g_hash_table_insert(table.get(), g_strdup("application"), g_strdup("kelva"));
  for (const auto& [name, value] : attributes) {
    g_hash_table_insert(table.get(), g_strdup(TextToUtf8(name).c_str()),
                        g_strdup(TextToUtf8(value).c_str()));
  }
  return table;
}

// Clears the error that a call left, and answers its message; empty when there was none. The
// store is reached anew by each call, as the desktop's may have started, stopped or moved since.
std::string TakeMessage(GError*& error) {
  secret_service_disconnect();
  if (!error) return "";
  std::string message = TextFromUtf8(error->message ? error->message : "");
  g_clear_error(&error);
  return message.empty() ? "?" : message;
}

}  // namespace

std::string SysSecretStoreProblem() {
  GError* error = nullptr;
  // A search that finds nothing reaches the store as a save would, without changing it.
  const HashTable attributes = AttributeTable({{"probe", "none"}});
  gchar* found = secret_password_lookupv_sync(nullptr, attributes.get(), nullptr, &error);
  secret_password_free(found);
  return TakeMessage(error);
}

bool SysSecretSave(const SecretAttributes& attributes, std::string_view label,
                   std::string_view secret) {
  GError* error = nullptr;
  const HashTable table = AttributeTable(attributes);
  const std::string utf8 = TextToUtf8(secret);
  const bool saved =
      secret_password_storev_sync(nullptr, table.get(), SECRET_COLLECTION_DEFAULT,
                                  TextToUtf8(label).c_str(), utf8.c_str(), nullptr, &error);
  return TakeMessage(error).empty() && saved;
}

std::optional<std::string> SysSecretFind(const SecretAttributes& attributes) {
  GError* error = nullptr;
  const HashTable table = AttributeTable(attributes);
  gchar* found = secret_password_lookupv_sync(nullptr, table.get(), nullptr, &error);
  if (!TakeMessage(error).empty() || !found) {
    secret_password_free(found);
    return std::nullopt;
  }
  std::string secret = TextFromUtf8(found);
  secret_password_free(found);
  return secret;
}

bool SysSecretRemove(const SecretAttributes& attributes) {
  GError* error = nullptr;
  const HashTable table = AttributeTable(attributes);
  secret_password_clearv_sync(nullptr, table.get(), nullptr, &error);
  return TakeMessage(error).empty();
}
