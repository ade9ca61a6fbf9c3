-- The alarm archive on SQLite: base tables and the views the control reads.
--
-- Two kinds. With millisecond companion columns (this file as it stands) every time stamp column
-- X is followed by X + "MS", holding the milliseconds; the stamp itself then holds a whole second
-- plus exactly 400 ms when it is UTC (the archiver's mark for UTC stamps). Without companion
-- columns (every line marked "-- companion" removed) every stamp is UTC with its own
-- milliseconds.
--
-- Time stamps are text "YYYY-MM-DD HH:MM:SS.fff" in columns declared DATETIME: the declared type
-- tells the record access layer to read them as date-times, and the fixed form makes text order
-- time order, so comparisons with the literals of the statements behave as SQL Server's do.
-- What binds is only the view names and their field names; the tables are this archive's own.
--
-- Indexes are in indexes.sql, made after a bulk load.

CREATE TABLE Nodes (
  NodeID      INTEGER PRIMARY KEY,
  Name        TEXT NOT NULL
);

CREATE TABLE Tags (
  TagID       INTEGER PRIMARY KEY,
  NodeID      INTEGER NOT NULL REFERENCES Nodes(NodeID),
  Name        TEXT NOT NULL,
  Description TEXT,
  Unit        TEXT
);

-- One row per alarm: its start, its end (NULL while active) and its acknowledgement.
CREATE TABLE Alarms (
  AlarmID     INTEGER PRIMARY KEY,
  TagID       INTEGER NOT NULL REFERENCES Tags(TagID),
  StartTime   DATETIME NOT NULL,
  StartTimeMS INTEGER,  -- companion
  EndTime     DATETIME,
  EndTimeMS   INTEGER,  -- companion
  AckTime     DATETIME,
  StartEvent  TEXT,
  LastEvent   TEXT,
  StartValue  REAL,
  LastValue   REAL
);

-- Every change of an alarm's state, in time order.
CREATE TABLE AlarmHistory (
  RecordID    INTEGER PRIMARY KEY,
  AlarmID     INTEGER NOT NULL REFERENCES Alarms(AlarmID),
  TimeStamp   DATETIME NOT NULL,
  TimeStampMS INTEGER,  -- companion
  Event       TEXT,
  Value       REAL
);

-- Operator and system events; AlarmID is set for an event about an alarm.
CREATE TABLE Events (
  EventID     INTEGER PRIMARY KEY,
  AlarmID     INTEGER REFERENCES Alarms(AlarmID),
  TagID       INTEGER NOT NULL REFERENCES Tags(TagID),
  TimeStamp   DATETIME NOT NULL,
  TimeStampMS INTEGER,  -- companion
  EventText   TEXT,
  Event       TEXT,
  Value       REAL
);

CREATE TABLE Attributes (
  AttrID      INTEGER PRIMARY KEY,
  Name        TEXT NOT NULL
);

-- The attribute-value tables are keyed by what the attribute joins look up, and stored in that
-- key's order (WITHOUT ROWID), so a join finds its value in one B-tree search.
CREATE TABLE AlarmAttributeValues (
  AlarmID     INTEGER NOT NULL,
  AttrID      INTEGER NOT NULL,
  Value       TEXT,
  PRIMARY KEY (AlarmID, AttrID)
) WITHOUT ROWID;

-- The attribute values as they stood at one history record (alarm and time stamp).
CREATE TABLE AlarmHistoryAttributeValues (
  AlarmID     INTEGER NOT NULL,
  ModifiedOn  DATETIME NOT NULL,
  ModifiedOnMS INTEGER,  -- companion
  AttrID      INTEGER NOT NULL,
  Value       TEXT,
  PRIMARY KEY (AlarmID, ModifiedOn,
               ModifiedOnMS,  -- companion
               AttrID)
) WITHOUT ROWID;

CREATE TABLE EventAttributeValues (
  EventID     INTEGER NOT NULL,
  AttrID      INTEGER NOT NULL,
  Value       TEXT,
  PRIMARY KEY (EventID, AttrID)
) WITHOUT ROWID;

CREATE VIEW vw_QLX_AlmList AS
SELECT a.AlarmID AS AlarmID,
       a.StartTime AS StartTime,
       a.StartTimeMS AS StartTimeMS,  -- companion
       a.EndTime AS EndTime,
       a.EndTimeMS AS EndTimeMS,  -- companion
       a.AckTime AS AckTime,
       n.Name AS Node,
       t.Name AS Tag,
       t.Description AS EventText,
       a.StartEvent AS StartEvent,
       a.LastEvent AS LastEvent,
       a.StartValue AS StartValue,
       a.LastValue AS LastValue,
       t.Unit AS Unit
FROM Alarms a
JOIN Tags t ON t.TagID = a.TagID
JOIN Nodes n ON n.NodeID = t.NodeID;

CREATE VIEW vw_QLX_AlmHist AS
SELECT h.AlarmID AS AlarmID,
       h.TimeStamp AS TimeStamp,
       h.TimeStampMS AS TimeStampMS,  -- companion
       n.Name AS Node,
       t.Name AS Tag,
       t.Description AS EventText,
       h.Event AS Event,
       h.Value AS Value,
       t.Unit AS Unit
FROM AlarmHistory h
JOIN Alarms a ON a.AlarmID = h.AlarmID
JOIN Tags t ON t.TagID = a.TagID
JOIN Nodes n ON n.NodeID = t.NodeID;

CREATE VIEW vw_QLX_EvtHist AS
SELECT e.EventID AS EventID,
       e.AlarmID AS AlarmID,
       e.TimeStamp AS TimeStamp,
       e.TimeStampMS AS TimeStampMS,  -- companion
       n.Name AS Node,
       t.Name AS Tag,
       e.EventText AS EventText,
       e.Event AS Event,
       e.Value AS Value,
       t.Unit AS Unit
FROM Events e
JOIN Tags t ON t.TagID = e.TagID
JOIN Nodes n ON n.NodeID = t.NodeID;

CREATE VIEW vw_QLX_Attribs AS
SELECT Name AS Name, AttrID AS AttrID FROM Attributes;

CREATE VIEW vw_QLX_AlmListAttribValues AS
SELECT AlarmID AS Alarm_Id, AttrID AS AttrID, Value AS Value FROM AlarmAttributeValues;

CREATE VIEW vw_QLX_AlmHistAttribValues AS
SELECT AlarmID AS Alarm_Id,
       ModifiedOn AS Alarm_Modified_On,
       ModifiedOnMS AS Alarm_Modified_On_Ms,  -- companion
       AttrID AS AttrID,
       Value AS Value
FROM AlarmHistoryAttributeValues;

CREATE VIEW vw_QLX_EvtHistAttribValues AS
SELECT EventID AS EventID, AttrID AS AttrID, Value AS Value FROM EventAttributeValues;
