/*
 * Turns the text of a prop request into a PropRequest, plays it on a running game, and writes the
 * outcomes as JSON. parsePropRequest checks only the form and the number of cells; whether the
 * cells lie on the board is left to useProp, which has the game at hand. There an outcome starts
 * as refused and becomes accepted only at the end of the path for its prop type. A refusal after
 * the panel was seen open closes it again, so that the next action does not start with an open
 * panel.
 */
#include "SimProps.h"

#include <cerrno>
#include <cstdlib>

#include "SimGame.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "play/BaseInteraction.h"
#include "play/GamePlayLayer.h"
#include "play/HeadlessPlayLayer.h"
#include "play/InteractionController.h"
#include "play/LevelController.h"
#include "play/PropButtonBar.h"
#include "progress/GameData.h"

namespace sim {

namespace {

// Began, moved and ended carry the same id, so that they count as one touch.
constexpr int kTouchId = 0;

// The number of cells that must follow the type; -1 marks a type that cannot be requested, which
// is different from 0, a type that takes no cell.
int cellsFor(int type) {
    switch (type) {
    case 0:
    case 1:
    case 2: return 1;
    case 4: return 0;
    case 5: return 2;
    default: return -1;
    }
}

// Touches are dispatched in world space, so the cell's centre is converted from the piece layer's
// space, or from the board's when that layer is absent.
engine::Vec2 worldOfCell(Board* board, int row, int col) {
    engine::Node* layer = board->getLayer(Board::ZORDER_PIECE);
    const engine::Vec2 centre = BoxSprite::cellCenter(row, col);
    return layer ? layer->convertToWorldSpace(centre) : board->convertToWorldSpace(centre);
}

} // namespace

// For "5,3,4,3,5" the five values are type 5 and the cells (3,4) and (3,5), and 1 + 2 * 2 = 5
// matches. On false, out is left untouched.
bool parsePropRequest(const std::string& text, PropRequest* out) {
    std::vector<long> values;
    const char* p = text.c_str();
    while (true) {
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        // end == p means no digits were read, as after a trailing comma. The bound of 1000 either
        // way keeps the later casts to int exact.
        if (end == p || errno != 0 || v < -1000 || v > 1000) return false;
        values.push_back(v);
        if (values.size() > 5) return false;
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    const int type = static_cast<int>(values[0]);
    const int cells = cellsFor(type);
    if (cells < 0 || values.size() != static_cast<size_t>(1 + 2 * cells)) return false;
    out->type = type;
    out->cells.clear();
    for (int i = 0; i < cells; ++i)
        out->cells.emplace_back(static_cast<int>(values[1 + 2 * i]), static_cast<int>(values[2 + 2 * i]));
    return true;
}

// The outcome carries the request back even when refused, so the report has an entry for each prop
// asked for.
PropOutcome useProp(SimGame& game, const PropRequest& request) {
    PropOutcome outcome;
    outcome.prop = request;
    LevelController* c = game.controller();
    HeadlessPlayLayer* layer = game.layer();
    Board* board = game.board();
    if (game.over() || !c || !layer || !board) return outcome;
    for (const auto& cell : request.cells)
        if (!Board::inBoard(cell.first, cell.second)) return outcome;

    const GamePropsType type = static_cast<GamePropsType>(request.type);
    GameData* data = GameData::getInstance();
    // The count is raised before the button is pressed. The checks above come first, so a request
    // off the board leaves the count as it was.
    data->setProp(type, data->getProp(type) + 1);

    PropButtonBar buttons(layer);
    if (buttons.clickPropBtn(type) == 0 || !layer->isUsePropPanelOpen()) return outcome;

    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    // This path has to return before cells[0] is read below, since a request without cells has no
    // such element.
    if (type == PropRefresh) {
        layer->onUsePropBtn();
        outcome.accepted = true;
        return outcome;
    }
    const engine::Vec2 first = worldOfCell(board, request.cells[0].first, request.cells[0].second);
    if (type == PropExchange) {
        // The drag has to start on a piece the exchange can pick, or the panel's own first
        // choice would be the one exchanged.
        BoxSprite* picked = board->getCandy(request.cells[0].first, request.cells[0].second);
        const int dr = request.cells[1].first - request.cells[0].first;
        const int dc = request.cells[1].second - request.cells[0].second;
        // A drag to a cell that is not a neighbour would exchange with whichever neighbour it
        // crossed on the way: not the exchange asked for.
        if (!picked || !picked->isMovable() || dr * dr + dc * dc != 1) {
            layer->closeUsePropRect();
            return outcome;
        }
        const engine::Vec2 second = worldOfCell(board, request.cells[1].first, request.cells[1].second);
        touches->dispatchTouchBegan(kTouchId, first);
        touches->dispatchTouchMoved(kTouchId, second);
        touches->dispatchTouchEnded(kTouchId, second);
        // A made exchange closes the panel itself; one that was refused leaves it to the cancel.
        outcome.accepted = !layer->isUsePropPanelOpen();
        if (!outcome.accepted) layer->closeUsePropRect();
        return outcome;
    }
    touches->dispatchTouchBegan(kTouchId, first);
    touches->dispatchTouchEnded(kTouchId, first);
    // Read after the tap, because firstPiece then shows which piece the panel would act on.
    BaseInteraction* mode = c->interactionController ? c->interactionController->getCurrentInteraction() : nullptr;
    BoxSprite* asked = board->getCandy(request.cells[0].first, request.cells[0].second);
    // The panel marks a random first target; a tap the mode refused leaves that one marked, which
    // is not the use asked for: cancel.
    if (!mode || !asked || mode->firstPiece.get() != asked) {
        layer->closeUsePropRect();
        return outcome;
    }
    layer->onUsePropBtn();
    outcome.accepted = true;
    return outcome;
}

// Gives for example [{"type":4,"cells":[],"accepted":true}], and [] when there are no outcomes.
// Only numbers and booleans are written, so nothing needs escaping.
std::string propsJson(const std::vector<PropOutcome>& outcomes) {
    std::string out = "[";
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const PropOutcome& o = outcomes[i];
        if (i) out += ',';
        out += "{\"type\":" + std::to_string(o.prop.type) + ",\"cells\":[";
        for (size_t k = 0; k < o.prop.cells.size(); ++k) {
            if (k) out += ',';
            out += "[" + std::to_string(o.prop.cells[k].first) + "," + std::to_string(o.prop.cells[k].second) + "]";
        }
        out += "],\"accepted\":" + std::string(o.accepted ? "true" : "false") + "}";
    }
    out += "]";
    return out;
}

} // namespace sim
