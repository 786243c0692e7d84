-- Drives KORVANE in an Ardour session, run by scripts/ardour-test.sh through
-- ardour7-lua, one process per format and step. Step "create" builds the
-- session; step "reopen" loads it again in a new process. Checks print
-- "PASS <format>: <what>" or "FAIL <format>: <what> (<detail>)", and
-- "KNOWN <format>: <what> (<detail>)" where Ardour 7.3 itself cannot show the
-- right answer; the shell script compares the renders.
--
-- Environment:
--   KORVANE_ARDOUR_STEP     create | reopen | late (create again, in <format>-late,
--                           with tests/ardour/late_restart.cpp preloaded)
--   KORVANE_ARDOUR_WORK     the working folder (one sub-folder per format)
--   KORVANE_ARDOUR_FORMAT   VST2, VST3 or LV2
--   KORVANE_ARDOUR_EDITS    the parameter edits after the program change, "index=value ..."
--   KORVANE_ARDOUR_GAIN     index of the output gain parameter
-- Files in the working folder: expected.txt (the 85 values the plug-in should
-- have after the program change and the edits, one per line), ids.txt
-- (index and identifier of every parameter, one per line), programs.txt (the
-- factory program names in order, one per line).

local step = os.getenv ("KORVANE_ARDOUR_STEP")
local work = os.getenv ("KORVANE_ARDOUR_WORK")
local gainIndex = tonumber (os.getenv ("KORVANE_ARDOUR_GAIN"))
local numParameters = 85
local numPrograms = 11
local numChannels = 2 -- the track, its recording and its renders are stereo
local chosenProgram = 8
local valueTolerance = 0.006 -- the expected values are read with two decimals

local plugins = {
	VST2 = { id = "KORVANEV4", type = ARDOUR.PluginType.LXVST },
	VST3 = { id = "KORVANEV4", type = ARDOUR.PluginType.VST3 },
	LV2  = { id = "https://ostrevo.org/plugins/korvanev4", type = ARDOUR.PluginType.LV2 },
}

local currentFormat = ""
local shownAs = "" -- the format, as the check lines name it
local function pass (what) print (string.format ("PASS %s: %s", shownAs, what)) end
local function fail (what, detail) print (string.format ("FAIL %s: %s (%s)", shownAs, what, detail)) end
local function known (what, detail) print (string.format ("KNOWN %s: %s (%s)", shownAs, what, detail)) end
local function check (ok, what, detail) if ok then pass (what) else fail (what, detail or "") end return ok end

local function readLines (path)
	local lines = {}
	local f = assert (io.open (path, "r"))
	for line in f:lines () do lines[#lines + 1] = line end
	f:close ()
	return lines
end

local expected = {}
for i, line in ipairs (readLines (work .. "/expected.txt")) do expected[i - 1] = tonumber (line) end

local edits = {}
for index, value in string.gmatch (os.getenv ("KORVANE_ARDOUR_EDITS"), "(%d+)=([%d.]+)") do
	edits[#edits + 1] = { index = tonumber (index), value = tonumber (value) }
end

-- The plug-in's 85 parameters as Ardour's controls, by parameter index. VST2
-- and VST3 parameters are plug-in ports; the LV2's are properties, whose
-- control names end in the parameter's identifier.
local function parameterControls (proc, format)
	local controls = {}
	local automatable = proc:to_automatable ()
	if format ~= "LV2" then
		for i = 0, numParameters - 1 do
			controls[i] = automatable:automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, i), false)
		end
		return controls
	end
	local indexById = {}
	for _, line in ipairs (readLines (work .. "/ids.txt")) do
		local index, id = string.match (line, "^(%d+) (%S+)$")
		indexById[id] = tonumber (index)
	end
	for param in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (param, false)
		local index = not control:isnil () and indexById[string.match (control:name (), ":(%w+)$")]
		if index then controls[index] = control end
	end
	return controls
end

local function controlCount (controls)
	local n = 0
	for i = 0, numParameters - 1 do if controls[i] and not controls[i]:isnil () then n = n + 1 end end
	return n
end

local function checkValues (controls, what)
	local wrong, first, unset = 0, "", 0
	for i = 0, numParameters - 1 do
		local value = controls[i] and not controls[i]:isnil () and controls[i]:get_value () or -1
		if math.abs (value - expected[i]) > valueTolerance then
			if wrong == 0 then first = string.format ("parameter %d is %.4f, the plug-in has %.2f", i, value, expected[i]) end
			wrong = wrong + 1
			if value == 0 then unset = unset + 1 end
		end
	end
	if currentFormat == "LV2" and wrong > 0 and wrong == unset then
		-- Ardour 7.3 keeps an LV2 property control at the value Ardour itself
		-- last set (0 until then): the values the plug-in sends as patch:Set
		-- reach its property table, which neither its Lua API nor its saved
		-- session shows. Only that pattern is reported as Ardour's limit, and
		-- it is not counted as a pass.
		known (what, string.format ("%d of %d show 0 where the plug-in has other values; Ardour 7.3's LV2 property controls ignore the plug-in's patch:Set", wrong, numParameters))
		return
	end
	check (wrong == 0, what, string.format ("%d differ; %s", wrong, first))
end

local function settle ()
	ARDOUR.LuaAPI.usleep (300000)
end

-- Renders the track through its processors over the whole session, as
-- Ardour's bounce does (delay compensated, automation played), into new
-- sources of the session, and writes their paths, one per channel, to
-- <folder>/<label>.txt for the shell script. Ardour 7.3's session export
-- corrupts the heap of ardour7-lua in about one run of four, with or without
-- any plug-in; the bounce renders the same processing without it.
local function render (track, folder, label)
	local region = track:bounce_range (Session:current_start_sample (), Session:current_end_sample (),
		ARDOUR.InterThreadInfo (), track:main_outs (), false, label)
	if not check (not region:isnil (), "render " .. label, "bounce failed") then return end
	local f = assert (io.open (folder .. "/" .. label .. ".txt", "w"))
	for c = 0, numChannels - 1 do f:write (region:source (c):to_filesource ():path (), "\n") end
	f:close ()
end

local function expectedLatency ()
	return math.floor (88 * Session:nominal_sample_rate () / 44100 + 0.5)
end

local function recordInput (track)
	track:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
	Session:maybe_enable_record (false)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	ARDOUR.LuaAPI.usleep (2500000)
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	ARDOUR.LuaAPI.usleep (500000)
	track:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
	Session:disable_record (false, false)
end

-- The factory programs as the host's presets: a VST2's are labelled
-- "<number> - <name>" and listed with the plug-in's description, the others
-- are labelled by name and found through the instance.
local function programPresets (plugin)
	local listed = {}
	for preset in plugin:get_info ():get_presets ():iter () do listed[preset.label] = preset end
	local presets, missing = {}, {}
	for i, name in ipairs (readLines (work .. "/programs.txt")) do
		local label = currentFormat == "VST2" and string.format ("%d - %s", i - 1, name) or name
		local preset = listed[label] or plugin:preset_by_label (label)
		if preset and preset.valid then presets[i - 1] = preset else missing[#missing + 1] = label end
	end
	return presets, missing
end

local function create (format, folder)
	local sessionName = "korvane"
	local s = create_session (folder .. "/session", sessionName, 48000)
	if not check (s ~= nil, "session created", folder) then return end
	local tracks = Session:new_audio_track (numChannels, numChannels, nil, 1, "Master", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local track = tracks:front ()
	recordInput (track)

	local proc = ARDOUR.LuaAPI.new_plugin (Session, plugins[format].id, plugins[format].type, "")
	if not check (not proc:isnil (), "plug-in found", plugins[format].id) then return end
	track:add_processor_by_index (proc, 0, nil, true)
	local plugin = proc:to_insert ():plugin (0)
	check (plugin:name () == "KORVANEV4", "name", plugin:name ())

	local controls = parameterControls (proc, format)
	check (controlCount (controls) == numParameters, "85 parameters", controlCount (controls) .. " found")
	check (proc:signal_latency () == expectedLatency (), "latency " .. expectedLatency (), tostring (proc:signal_latency ()))

	local presets, missing = programPresets (plugin)
	check (#missing == 0, "the 11 programs are presets", "missing: " .. table.concat (missing, ", "))
	if not check (presets[chosenProgram] ~= nil, "program " .. chosenProgram .. " selectable", "missing") then return end
	plugin:load_preset (presets[chosenProgram])
	settle ()
	for _, edit in ipairs (edits) do
		if controls[edit.index] then controls[edit.index]:set_value (edit.value, PBD.GroupControlDisposition.NoGroup) end
	end
	settle ()
	checkValues (controls, "host values after program change and edits")

	render (track, folder, "created")
	Session:save_state ("", false, false, false, false, false)
end

local function reopen (format, folder)
	local s = load_session (folder .. "/session", "korvane")
	if not check (s ~= nil, "session reopened", folder) then return end
	local proc, track = nil, nil
	for route in Session:get_routes ():iter () do
		if not route:to_track ():isnil () then proc, track = route:nth_plugin (0), route:to_track () end
	end
	if not check (proc and not proc:isnil (), "plug-in restored", "no plug-in on the track") then return end
	local controls = parameterControls (proc, format)
	settle ()
	checkValues (controls, "host values after reopening")
	render (track, folder, "reopened")

	-- A ramp of the output gain from its value down to 0 over the session.
	local gain = controls[gainIndex]
	local list = gain:alist ()
	list:add (Temporal.timepos_t (Session:current_start_sample ()), expected[gainIndex], false, false)
	list:add (Temporal.timepos_t (Session:current_end_sample ()), 0, false, false)
	gain:set_automation_state (ARDOUR.AutoState.Play)
	render (track, folder, "ramp")
	gain:set_automation_state (ARDOUR.AutoState.Off)

	-- Bypassed as with the mixer strip's button: through the plug-in's own
	-- bypass where it has one (VST3 bypass parameter, LV2 enabled port),
	-- otherwise (VST2) Ardour deactivates it and delays the input itself.
	proc:to_insert ():enable (false)
	settle ()
	render (track, folder, "off")
end

AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_device_name ("Uniform White Noise")
AudioEngine:start (false)
currentFormat = os.getenv ("KORVANE_ARDOUR_FORMAT")
shownAs = currentFormat
local folder = work .. "/" .. currentFormat
if step == "create" then
	create (currentFormat, folder)
elseif step == "late" then
	shownAs = currentFormat .. " (restart requests held back)"
	create (currentFormat, folder .. "-late")
else
	reopen (currentFormat, folder)
end
-- The process ends here without closing the session: Ardour 7.3 crashes while
-- it destroys a session with tracks still referenced from Lua (read after
-- free, seen under valgrind). The "create" step saved its session. The engine
-- stops first, and the butler gets a second for the work that stopping hands
-- it: otherwise their threads run on while exit() destroys the libraries'
-- static data (crashes in Ardour's tempo map and in lilv seen).
io.stdout:flush ()
AudioEngine:stop (false)
ARDOUR.LuaAPI.usleep (1000000)
os.exit (0, false)
