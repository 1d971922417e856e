#pragma once

#include <optional>
#include <string>

namespace velarco {

// The steps of one input switch and of one detection run, as the switching queue of
// Collegamenti runs them. Both rest on one observation: a monitor told to show an input
// without a computer on does not stay there, so an input that still reads back after the
// command has a live computer behind it. Every step blocks (its waits go through the world's
// clock) and talks to the monitor: switching queue only.
namespace Commutazioni {

// One switch to `modo` ("mac", "pc" or "pbp"), to `ingresso` when given; true when the
// monitor shows what was asked. What each check teaches goes into the connection record; a
// failure leaves one translated message (Collegamenti::messaggio). An input the monitor does
// not list is never written: such a request fails with the no-signal message.
bool esegui(const std::string& modo, std::optional<int> ingresso);

// Shows input `x` and checks that it holds: up to 3 rounds of one input write and 6 reads
// 0.5 s apart (about 9 s when it never holds).
bool mostra(int x);

// A detection run: every input of the monitor shown in turn, the record's lists rebuilt from
// what held, the input shown at the start brought back.
void rileva();

}  // namespace Commutazioni

}  // namespace velarco
