/*
 * Keeps the strings behind the place numbers in one table. Each string has its own allocation, so
 * growth of the table moves only pointers and references to the texts stay good. Places given back
 * are reused, the latest first.
 */
#include "foundation/rare_text.h"

#include <memory>
#include <vector>

namespace {

struct RareTexts {
  std::vector<std::unique_ptr<std::string>> texts{1};  // by place; place 0 stays empty
  std::vector<uint32_t> free_places;
};

// Never destroyed, since records with static storage may outlive it.
RareTexts& TheTexts() {
  static RareTexts& texts = *new RareTexts;
  return texts;
}

}  // namespace

std::string& RareText::TextAt(uint32_t place) { return *TheTexts().texts[place]; }

uint32_t RareText::TakePlace() {
  RareTexts& all = TheTexts();
  if (all.free_places.empty()) {
    all.texts.push_back(std::make_unique<std::string>());
    return static_cast<uint32_t>(all.texts.size() - 1);
  }
  const uint32_t place = all.free_places.back();
  all.free_places.pop_back();
  // Giving the place back destroyed its string, so a reused place needs a new one.
  all.texts[place] = std::make_unique<std::string>();
  return place;
}

void RareText::GiveBackPlace(uint32_t place) {
  RareTexts& all = TheTexts();
  all.texts[place].reset();
  all.free_places.push_back(place);
}
