/*
 * Tests and writes store fields through terms, lists of a field name, an element number for list
 * fields, and a value. Reading and writing both refuse a term whose length does not suit the
 * field: three parts for a list, two for a scalar.
 */
#include "rooms/StoreTerms.h"

namespace rooms {

using level::LevelStore;
using rt::Value;

namespace {

// The leading text tells a term from a list of terms, whose first element is itself a list.
bool isTerm(const Value& v) {
    const auto& l = v.list();
    return v.isList() && (l.size() == 2 || l.size() == 3) && l[0].isText();
}

// The element or scalar a term names; unset when there is none or the term does not fit the
// field: a scalar term names a scalar field, an element term a list field.
Value current(const LevelStore& store, const Value& term) {
    // Relies on isTerm having passed, as the parts are read unchecked.
    const auto& t = term.list();
    const Value v = store.get(t[0].toText());
    if (v.isList() != (t.size() == 3)) return {};
    return t.size() == 2 ? v : rt::List(v.list()).get(t[1].toInt());
}

}  // namespace

bool isAtLeast(const Value& v) {
    const auto& l = v.list();
    return v.isList() && l.size() == 2 && l[0] == Value("atLeast") && l[1].isNumber();
}

bool termHolds(const LevelStore& store, const Value& term) {
    if (!isTerm(term)) return false;
    const Value& want = term.list().back();
    const Value now = current(store, term);
    // A text or unset field never satisfies a comparison. With ["atLeast", 6], a stored 6 holds
    // and 5 does not.
    if (isAtLeast(want)) return now.isNumber() && now.toNumber() >= want.list()[1].toNumber();
    return now == want;
}

bool allHold(const LevelStore& store, const Value& conditions) {
    if (isTerm(conditions)) return termHolds(store, conditions);
    for (const Value& entry : conditions.list()) {
        if (isTerm(entry)) {
            if (!termHolds(store, entry)) return false;
            continue;
        }
        // An empty list of alternatives fails, while an empty condition list as a whole holds.
        bool any = false;
        for (const Value& alt : entry.list()) any = any || termHolds(store, alt);
        if (!any) return false;
    }
    return true;
}

bool givenAndHolds(const LevelStore& store, const Value& conditions) {
    return !conditions.list().empty() && allHold(store, conditions);
}

void writeTerm(LevelStore& store, const Value& term) {
    if (!isTerm(term) || isAtLeast(term.list().back())) return;
    const auto& t = term.list();
    const std::string name = t[0].toText();
    const Value v = store.get(name);
    if (v.isList() != (t.size() == 3)) return;
    if (t.size() == 2) {
        store.set(name, t[1]);
        return;
    }
    // The element is changed in a copy, so the field changes only when the whole list is stored
    // back.
    rt::List l(v.list());
    l.set(t[1].toInt(), t[2]);
    store.set(name, l.toValue());
}

void writeTerms(LevelStore& store, const Value& terms) {
    if (isTerm(terms)) {
        writeTerm(store, terms);
        return;
    }
    for (const Value& t : terms.list()) writeTerm(store, t);
}

}  // namespace rooms
