// A throw-away secret store on a private session bus (tools/test-secrets), for the tests of saved
// passwords. While one lives the program's secrets go to it, and its keyring lies in the test's
// home. Without one, no test reaches a secret store at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TestSecretStore {
 public:
  TestSecretStore();
  ~TestSecretStore();
  TestSecretStore(const TestSecretStore&) = delete;
  TestSecretStore& operator=(const TestSecretStore&) = delete;

  // The password stored under the data source and user, as the desktop's own tools find it.
  std::string Lookup(const std::string& data_source, const std::string& user) const;

 private:
  std::string directory_;
  std::string no_bus_;  // the address that the test had before
};

// The files under the test's home, settings and data folders that hold the text.
std::vector<std::string> FilesHolding(std::string_view text);
