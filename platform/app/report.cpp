/*
 * Turns a run into one JSON file. It joins what the caller gathered in RunReport with the log
 * lines and tallies, read through static calls, and with the objects the engine still holds, so it
 * has to run while the engine is alive and before the log and tallies are cleared. The whole tree
 * is built in memory before the file is opened.
 */
#include "platform/app/report.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tally.h"

namespace fh {

bool WriteRunReport(const std::string& path, const RunReport& report, const Engine& engine, std::string* error) {
    using nlohmann::json;
    json j;
    j["frames"] = report.frames;
    j["scene"] = report.finalScene;
    // Starting from json::array() makes an empty log come out as [] rather than null; the other
    // lists do the same.
    json log = json::array();
    for (const LogLine& l : Debug::Lines()) log.push_back({{"frame", l.frame}, {"text", l.text}});
    j["log"] = std::move(log);
    json loads = json::array();
    for (const auto& s : report.sceneLoads) loads.push_back({{"frame", s.frame}, {"scene", s.scene}});
    j["sceneLoads"] = std::move(loads);
    j["store"] = report.store;
    json heroPath = json::array();
    for (const auto& p : report.heroPath) heroPath.push_back({{"frame", p.frame}, {"x", p.x}, {"y", p.y}});
    j["heroPath"] = std::move(heroPath);
    json tallies = json::object();
    for (const auto& [name, t] : Tally::All())
        tallies[name] = {{"count", t.count}, {"firstFrame", t.firstFrame}, {"lastFrame", t.lastFrame}};
    j["tallies"] = std::move(tallies);
    json objects = json::array();
    for (const GameObject* o : engine.AllObjects()) {
        const Transform& t = o->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        Vec3 s = t.lossyScale();
        // A braced list made up only of name and value pairs becomes a JSON object, while a list
        // of plain numbers becomes an array, so a position reads as [x, y, z].
        objects.push_back({{"name", o->name()},
                           {"tag", o->tag()},
                           {"layer", o->layer()},
                           {"active", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"rotation", {q.x, q.y, q.z, q.w}},
                           {"scale", {s.x, s.y, s.z}}});
    }
    j["objects"] = std::move(objects);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        *error = "cannot write report file '" + path + "'";
        return false;
    }
    // Invalid UTF-8 in a log line is replaced rather than failing the whole report.
    out << j.dump(1, ' ', false, json::error_handler_t::replace) << "\n";
    if (!out) {
        *error = "writing report file '" + path + "' failed";
        return false;
    }
    return true;
}

}  // namespace fh
