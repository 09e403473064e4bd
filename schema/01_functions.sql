-- Server functions the system's SQL calls by their SQL Server names.

-- The server's current date and time, local time of the session. statement_timestamp() and not now(): the
-- connection keeps a transaction open, and now() stays at the moment that transaction began, so every stamp
-- written in it would carry the same time.
create or replace function getdate() returns timestamp
    language sql stable parallel safe
    as $$ select statement_timestamp()::timestamp $$;

-- The digits of a text, in their order (tax numbers, customs codes, dates kept as text); NULL stays NULL.
create or replace function SetNumberOnly(t text) returns citext
    language sql immutable parallel safe
    as $$ select regexp_replace(t, '[^0-9]', '', 'g')::citext $$;

-- The length of a text in bytes on the original server, whose texts are kept in an 8-bit code page: one byte
-- per character, trailing blanks included. octet_length() would count the two bytes UTF-8 gives each Polish
-- letter and so disagree with the original server on any text that has one.
create or replace function datalength(t text) returns integer
    language sql immutable parallel safe
    as $$ select char_length(t) $$;

-- An eight-digit yyyymmdd text as a date; NULL for NULL and for any text that is no valid date ("20241340"), so
-- that one damaged text cannot fail a whole list.
create or replace function DataZCyfr(t text) returns date
    language plpgsql immutable parallel safe
    as $$
begin
    if t is null or t !~ '^[0-9]{8}$' then
        return null;
    end if;
    return make_date(substr(t, 1, 4)::integer, substr(t, 5, 2)::integer, substr(t, 7, 2)::integer);
exception when others then
    return null;
end $$;
