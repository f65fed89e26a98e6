#pragma once
// Long loading work calls this between its pieces. Where the program shares
// one thread with its host (the browser build: the page's only thread), it
// gives the host its turn once the work since the last turn has run for a
// short slice, so the page keeps drawing and taking input and no task
// blocks it for long; elsewhere it does nothing. Game state cannot change
// meanwhile: nothing of the program runs until the turn is over.

namespace eng {

void giveHostTurn();

}  // namespace eng
