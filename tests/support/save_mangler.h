/*
 * Damages savegames at three levels: raw bytes, the structure of the JSON tree, and values that
 * keep their type. Both JSON methods list the nodes with Collect, draw one as the victim and
 * change it in place. The choices come from one seeded source, so the damage depends on the order
 * of calls on the object.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/json/json.h"

namespace lw {

// Damages savegames by chance, and in the same way on every run.
class SaveMangler {
 public:
  int Between(int min, int max) { return random_.Range(min, max); }
  bool OneIn(int count) { return Between(0, count) == 0; }
  const char* Pick(std::initializer_list<const char*> choices) { return choices.begin()[Below(choices.size())]; }

  // The text must not be empty, as positions are drawn below its size.
  std::string MangleBytes(std::string text) {
    if (OneIn(3)) return text.substr(0, Below(text.size()));
    for (int changes = Between(1, 4); changes > 0; --changes) text[Below(text.size())] = static_cast<char>(Below(256));
    return text;
  }

  // Removes, repeats or replaces one value at any depth.
  void MangleValue(Json& document) {
    std::vector<Json*> all;
    Collect(document, all);
    Json& victim = *all[Below(all.size())];
    if (victim.Size() > 0 && OneIn(2)) {
      // The counter falls with each child visited: from 2, two children stay, the third goes, and
      // later ones meet a negative number.
      victim.RemoveIf([skip = Below(victim.Size())](Json&) mutable { return skip-- == 0; });
    } else if (victim.IsArray() || OneIn(4)) {
      // Copied first, because the drawn value may be the victim itself or one that contains it.
      const Json other = *all[Below(all.size())];
      (victim.IsArray() ? victim.Append(nullptr) : victim) = other;
    } else {
      victim = Json::Parse(Pick({"null", "true", "0", "-1", "0.5", "16", "1000", "2147483647", "-2147483648",
                                 "9223372036854775807", "-9223372036854775808", "1e308", "-1e308", "\"\"", "\"{0}\"",
                                 "\"9999-12-31T23:59:59-23:59\"", "[]", "{}", "[null]"}));
    }
  }

  // Changes one value but not its type, so that most files get past the loader.
  void MangleMeaning(Json& document) {
    // A victim that is a string, a null, an object or an empty array stays as it is, so a call may
    // change nothing.
    std::vector<Json*> all;
    Collect(document, all);
    Json& victim = *all[Below(all.size())];
    if (victim.IsBool()) {
      victim = !victim.AsBool();
    } else if (victim.IsNumber()) {
      victim = Json::Parse(Pick({"0", "1", "2", "3", "4", "5", "7", "30", "31", "212", "1000", "100001", "-1", "-1000",
                                 "2147483647", "9223372036854775807", "1e308", "-1e308"}));
    } else if (victim.IsArray() && victim.Size() > 0) {
      const size_t index = Below(victim.Size());
      // With index 1, [a, b, c] becomes [a, c] or [a, b, c, b].
      OneIn(2) ? victim.RemoveAt(index) : void(victim.Append(victim.At(index)));
    }
  }

 private:
  // Its results serve as indexes, so it relies on Range leaving out the upper bound.
  int Below(size_t count) { return Between(0, static_cast<int>(count)); }

  // The pointers reach into the document itself and may dangle once its structure changes, so each
  // call collects anew.
  static void Collect(Json& value, std::vector<Json*>& all) {
    all.push_back(&value);
    if (value.IsArray()) {
      for (Json& element : value.Elements()) Collect(element, all);
    } else if (value.IsObject()) {
      for (JsonMember& member : value.Members()) Collect(member.Value, all);
    }
  }

  RandomSource random_{1};
};

}  // namespace lw
